// VN_UTF16ToUTF8 input output: converts a UTF-16 text file into UTF-8.
// The exit code is always 0; callers judge by the presence of the output file.
#include <cstdio>

#include "programs/startup/ProgramStartup.h"
#include "utf16convert/Utf16Converter.h"

int main(int argc, char** argv) {
    StartConsoleProgram();
    if (argc != 3) return 0;
    ConvertUtf16File(argv[1], argv[2], stdout);
    return 0;
}
