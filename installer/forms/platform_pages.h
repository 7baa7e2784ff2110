#pragma once

#include <string>
#include <vector>

#include "installer/forms/install_page.h"

class QLineEdit;

// The install's own pages before the copy: welcome, licence, readme, install
// type and file groups show their texts; the destination page asks for the
// prefix of the programs and the system root of the data.
class TInfoPage : public TBaseInstallForm {
    Q_OBJECT
public:
    TInfoPage(const char *name, const char *caption, int order, const std::vector<std::string> &lines);
};

class TSelectFolderDlg : public TBaseInstallForm {
    Q_OBJECT
public:
    TSelectFolderDlg(const std::string &prefix, const std::string &root);

    QLineEdit *edtPrefix;
    QLineEdit *edtRoot;

    std::string Prefix() const;
    std::string Root() const;
};

// The pages of the install itself, in their order values 10 to 60.
std::vector<std::unique_ptr<TBaseInstallForm>> InstallPages(const std::string &prefix, const std::string &root);
