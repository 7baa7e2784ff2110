/*
 * Runs pdftotext as a child process, where "-" sends the text to standard output; a failed start,
 * a timeout or a non-zero exit gives an empty string.
 */
#include "testsupport/pdf_text.h"

#include <QProcess>
#include <QString>

namespace testsupport {

std::string PdfText(const std::string &HostPath)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", QString::fromStdString(HostPath), "-"});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return pdftotext.readAllStandardOutput().toStdString();
}

} // namespace testsupport
