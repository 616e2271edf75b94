/*
 * Passes the process arguments to the shell and returns its exit status.
 */
#include "shell.hpp"

int main(int argc, char** argv) { return tl::shell::run(argc, argv); }
