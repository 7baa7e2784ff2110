/*
 * Runs one browse per root folder kind and compares what the form keeps with what the folder's
 * name allows. The dialog's answer is queued before browse() runs, and kept() is read on both
 * sides of it. An accented folder must yield the cp1252 path and no message; another kind must
 * yield the one message and the old value.
 */
#include "testsupport/chosen_name.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "testsupport/temp_root.h"

namespace testsupport {

void ExpectChosenNameKeptAsText(RecordingDialogs &dialogs, const std::string &file, const std::string &addedExt,
                                const std::string &why, const std::function<void()> &browse,
                                const std::function<std::string()> &kept)
{
    for (RootFolder folder : kRootFolders) {
        SCOPED_TRACE(RootFolderName(folder));
        QTemporaryDir dir(RootFolderTemplate(folder));
        const std::string chosen = dir.path().toStdString() + "/" + file;
        const std::string before = kept();
        // Messages left from the previous folder would otherwise fail this one's comparison.
        dialogs.clear();
        dialogs.answerFile(plat::FilePath::Host(chosen));
        browse();
        std::string eightBit;
        if (folder == RootFolder::Accented) {
            // A failed ASSERT returns from the function, so the remaining folders go untried.
            ASSERT_TRUE(plat::utf8ToCp1252(chosen + addedExt, eightBit));
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_EQ(kept(), eightBit);
            EXPECT_EQ(plat::hostPath(kept()), chosen + addedExt);
        } else {
            EXPECT_EQ(dialogs.shownMessages(),
                      std::vector<QString>{QString::fromStdString(
                          "The name " + chosen + " holds characters outside Windows-1252: " + why)});
            EXPECT_EQ(kept(), before);
        }
    }
}

} // namespace testsupport
