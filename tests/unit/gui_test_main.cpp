#include "private_user_folders.h"

#include <QApplication>

#include <gtest/gtest.h>

// The window side's unit tests run in one application on the offscreen
// platform, with per-user folders of their own.
int main(int argc, char** argv)
{
    qoz::testing::PrivateUserFolders userFolders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
