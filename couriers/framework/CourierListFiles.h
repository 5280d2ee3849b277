// The courier files of the current site: "QW_CourierFields.ini" (shipped with
// the program, copied into a site that has none) and "QW_CourierUsrFields.ini"
// (the user's choices and services), read into the lists of core/CourierLists.h
// and written by the services dialog, the custom courier page and ParcelHub.
#pragma once

#include "core/CourierLists.h"

#define TVLO_COURIER_FIELDS_FILE "QW_CourierFields.ini"
#define TVLO_COURIER_USER_FIELDS_FILE "QW_CourierUsrFields.ini"

// Loads the lists when they are not loaded (the one filler of the lists).
void LoadCourierLists();

// Rewrites the courier's section of the user file from the enabled flags of
// its services (position and id are the same number).
void WriteEnabledCourierServices(int courierPosition);
// "Name" of Courier<courier id>, "Name" and "Code" of Service<service id>,
// each from the user file, else the shipped file; empty where neither has it.
void ReadCourierServiceTexts(CString& courierName, CString& serviceName, CString& code, long serviceId,
                             long courierId);
void WriteUserServiceEntry(const CString& courierName, const CString& serviceName, const CString& code,
                           long serviceId, long courierId);
void WriteUserService(const CourierServiceEntry& service);
// The first number from 1000 whose service section of the user file is free
// (no ID, or a deleted service's "~~").
long GetNextFreeServiceNumber();

// The lines of an INI file that are neither a section, a key, a comment nor
// blank, each logged with its number; the file is only read.
void LogUnreadableIniLines(const CString& path);
// The path of a courier file of the current site: the site's folder, the
// program folder while no site folder is set (a run without the main window).
CString GetCourierSiteFilePath(const char* fileName);
// Copies the program folder's copy of the file into the site folder when the site has none.
void CopyCourierFileIntoSite(const char* fileName);
