/*
 * Checks that a folder lock has one holder at a time, is released with its object or its process,
 * and explains a failure. A forked child serves as the holder that gets killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "engine/system/DataFolder.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Status = DataFolderLock::Status;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheLockEndsWithItsHolder) {
    TempDir dir;
    TempDir other;
    // The optional lets the test end this lock at a chosen point.
    std::optional<DataFolderLock> first(std::in_place, dir.path());
    EXPECT_EQ(first->status(), Status::Held);
    // A temporary lock is gone at the end of its statement, so these probes do not disturb later
    // ones.
    EXPECT_EQ(DataFolderLock(dir.path()).status(), Status::InUse);
    EXPECT_EQ(DataFolderLock(other.path()).status(), Status::Held) << "another folder is free";
    first.reset();
    EXPECT_EQ(DataFolderLock(dir.path()).status(), Status::Held);

    // A holder killed outright leaves the folder free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held(dir.path());
        const char held_ok = held.status() == Status::Held ? 'y' : 'n';
        (void)!write(ready[1], &held_ok, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has tried to take the lock.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(DataFolderLock(dir.path()).status(), Status::InUse);
    kill(child, SIGKILL);
    // SIGKILL runs no destructors; waiting makes sure the process has ended before the folder is
    // tried again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataFolderLock(dir.path()).status(), Status::Held);
    close(ready[0]);
    close(ready[1]);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileFailsWithAReason) {
    TempDir dir;
    const DataFolderLock lock(dir / "missing");
    EXPECT_EQ(lock.status(), Status::Failed);
    EXPECT_NE(lock.error().find("instance.lock"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace engine
