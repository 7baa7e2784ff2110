/*
 * Starts the setup program, setting the umask before the wizard or a command runs so that it
 * covers files of both, and returns their exit code.
 */
#include <QCoreApplication>
#include <iostream>

#include "installer/command_line.h"
#include "installer/forms/korvel_install.h"
#include "platform/core/owner_only_file.h"

// Without arguments the wizard, else the command line.
int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    if (argc < 2) return RunSetupWizard(argc, argv);
    QCoreApplication app(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return installer::RunCommand(arguments, std::cout, std::cerr);
}
