/*
 * Runs MkSetupMain on the arguments after argv[0] and reports errors to stderr.
 */
#include "MkSetup.h"

#include <iostream>

int main(int argc, char** argv)
{
    return MkSetupMain(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
