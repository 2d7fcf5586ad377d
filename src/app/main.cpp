// tessaline: with no arguments, the desktop program with its two windows.
#include "qt/Desktop.h"

int main(int argc, char** argv) { return qt::RunDesktop(argc, argv); }
