// Named ids of the dialogs and controls of the themes (Themes Manager, Theme Editor) and of the choice of the
// program that opens a file.
#pragma once

// Dialogs.
#define IDD_PROGRAMS_TO_RUN 300
#define IDD_THEME_EDITOR 353
#define IDD_THEMES_MANAGER 2258

// Themes Manager.
#define IDC_THEMES_GROUP 2258
#define IDC_THEME_LIST 2259
#define IDC_THEME_NEW 2260
#define IDC_THEME_DELETE 2261
#define IDC_THEME_EDIT 2262
#define IDC_THEME_COPY 2263

// Theme Editor.
#define IDC_THEME_NAME 1005
#define IDC_THEME_BROWSE 1039
#define IDC_THEME_STYLE_FILE 1613
#define IDC_THEME_FORMAT 2262

// Program to open a file.
#define IDC_PROGRAM_PATH 1119
#define IDC_PROGRAM_BROWSE 1123
#define IDC_USE_DEFAULT_PROGRAM 1152
#define IDC_USE_OTHER_PROGRAM 1153
#define IDC_PROGRAM_SEPARATOR 1154
#define IDC_PROGRAM_DONT_ASK 1155
