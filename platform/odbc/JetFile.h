// Access (Jet and ACE) database files of other programs: the header that names
// them and a check of their pages that finds a file cut short.
#pragma once

#include <vector>

#include "platform/CString.h"

// Whether the file starts as a Jet or ACE database ("Standard Jet DB" or
// "Standard ACE DB" after its first four bytes).
bool IsJetDatabaseFile(const char* path);

// Checks the file's pages: whole pages, every data page owned by a table
// definition inside the file, and the page maps of each table definition
// (those of tablePages too, the tables the catalog lists) naming only pages
// inside the file. False with the reason when the file is damaged or cut short.
bool CheckJetFilePages(const char* path, const std::vector<long>& tablePages, CString& reason);
