/*
 * Checks that a library is looked up by its bare name in the program folder, and that a missing
 * library or export throws an error naming it.
 */
#include "platform/numbers/errors.h"
#include "platform/files/sharedlib.h"

#include <gtest/gtest.h>

using namespace zemlo::platform;

TEST(SharedLibrary, MissingLibraryIsAClearError)
{
    try {
        SharedLibrary lib("zemlo_no_such_library");
        FAIL() << "loaded " << lib.path();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.code(), ErrorCode::LibraryNotFound);
        EXPECT_NE(std::string(e.what()).find(programFolder() + "zemlo_no_such_library.so"), std::string::npos)
            << e.what();
    }
}

TEST(SharedLibrary, LoadsFromTheProgramFolderAndRefusesAMissingExport)
{
    // Loaded outside the try, so a failed load is not mistaken for the missing export.
    SharedLibrary lib("zemlosif");
    EXPECT_EQ(lib.path(), programFolder() + "zemlosif.so");
    try {
        lib.symbol("NoSuchExport");
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.code(), ErrorCode::ExportNotFound);
        EXPECT_NE(std::string(e.what()).find("NoSuchExport"), std::string::npos);
    }
}
