#pragma once

// The program itself (main.cpp), given its arguments as the system's entry hands them over:
// argv[0] to argv[argc - 1], each a name or an option in UTF-8, argv[argc] null.
int keldrimMain(int argc, char* argv[]);
