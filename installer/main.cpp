#include <QCoreApplication>
#include <iostream>

#include "installer/command_line.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return installer::RunCommand(arguments, std::cout, std::cerr);
}
