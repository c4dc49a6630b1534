// The profile on file systems that show every file with the mount's mode
// (NTFS, exFAT, FAT, shares), mounted as a user's removable disk is: every
// file that user's with mode 0755, so the lock file beside the profile never
// looks private. The user's copies still take turns there and lose nothing,
// a read beside a writer gets what the file holds, and another user's locks
// make no write wait. The writers run as an ordinary user, whose own runtime
// folder is private.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/profile_lock.h"
#include "platform/profile.h"
#include "platform/work_folder.h"
#include "platform/ui_seam.h"
#include "profile_writers.h"
#include "scratch_mount.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

using Kind = zvtest::ScratchMount::Kind;

constexpr uid_t kOwner = 1500;  // a user with no other files on this machine

class ModeShowingMount : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    mount_.emplace(GetParam(), zvtest::ScratchMount::Owner{kOwner, kOwner});
    if (!mount_->Mounted()) GTEST_SKIP() << mount_->Name() << ": " << mount_->WhyNot();
    // The owner's runtime folder, private as a session's is.
    ASSERT_EQ(chmod(QFile::encodeName(runtimeBase_.path()).constData(), 0755), 0);
    runtime_ = QFile::encodeName(runtimeBase_.filePath(QStringLiteral("runtime")));
    ASSERT_EQ(mkdir(runtime_.constData(), 0700), 0);
    ASSERT_EQ(chown(runtime_.constData(), kOwner, kOwner), 0);
    const zvtest::OrdinaryUserRun probe = zvtest::RunAsUser({kOwner, kOwner, {}}, mount_->Folder(), [&] {
      if (zv::IsPrivateFolder(QFile::decodeName(runtime_))) return std::vector<std::string>{};
      return std::vector<std::string>{"the owner cannot reach his runtime folder (a private TMPDIR)"};
    });
    if (!probe.ran) GTEST_SKIP() << probe.whyNot;
    if (!probe.failures.empty()) GTEST_SKIP() << probe.failures[0];
  }

  // Runs body as the mount's owner, with the profile on the mount.
  std::vector<std::string> AsOwner(const std::function<std::vector<std::string>()>& body) {
    const zvtest::OrdinaryUserRun run = zvtest::RunAsUser({kOwner, kOwner, {}}, mount_->Folder(), [&] {
      zvtest::ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(mount_->Folder() + QStringLiteral("/home")));
      zvtest::ScopedEnv runtime("XDG_RUNTIME_DIR", runtime_);
      zv::UiScript ui;
      std::vector<std::string> failures = body();
      for (const QString& message : ui.messages) failures.push_back("told: " + message.toStdString());
      return failures;
    });
    if (!run.ran) return {"could not run as user " + std::to_string(kOwner) + ": " + run.whyNot};
    return run.failures;
  }

  // The lock file beside the profile is there, and shows the mount's mode.
  static std::vector<std::string> LockBesideLooksShared() {
    struct stat st {};
    const QByteArray lock = QFile::encodeName(zvtest::ProfileFolder() + QStringLiteral("/.ZelvoraApp.ini.lock"));
    if (lstat(lock.constData(), &st) != 0) return {"no lock file beside the profile"};
    if ((st.st_mode & 07777) != 0755) return {"the lock file shows mode " + std::to_string(st.st_mode & 07777)};
    return {};
  }

  std::optional<zvtest::ScratchMount> mount_;
  QTemporaryDir runtimeBase_;
  QByteArray runtime_;
};

// Eight copies at once, each writing its own entry thirty times: none fails,
// every entry ends at its last value, and the one written before stays.
TEST_P(ModeShowingMount, CopiesOfOneUserTakeTurnsAndLoseNothing) {
  for (const std::string& failure : AsOwner([] {
         std::vector<std::string> failures = zvtest::WriteAtOnce(8, 30);
         for (const std::string& f : LockBesideLooksShared()) failures.push_back(f);
         if (zvtest::EntriesOf(zvtest::ProfileFolder()) != zvtest::kProfileAndLock)
           failures.push_back("left: " + zvtest::EntriesOf(zvtest::ProfileFolder()).join(' ').toStdString());
         return failures;
       }))
    ADD_FAILURE() << failure;
}

// One copy reads a stored entry while another writes the profile a hundred
// times: every read gives the stored value, never the default.
TEST_P(ModeShowingMount, AReadBesideAWriterGetsWhatTheFileHolds) {
  for (const std::string& failure : AsOwner([] {
         if (!zv::WriteProfileInt("color", "stored", 7)) return std::vector<std::string>{"the first write failed"};
         int gate[2];
         if (pipe(gate) != 0) return std::vector<std::string>{"no pipe"};
         const pid_t writer = fork();
         if (writer == 0) {
           close(gate[1]);
           char c;
           while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
           }
           zv::UiScript quiet;
           int failed = 0;
           for (int i = 1; i <= 100; ++i) failed += zv::WriteProfileInt("view", "count", i) ? 0 : 1;
           _exit(failed == 0 && quiet.messages.empty() ? 0 : 1);
         }
         close(gate[0]);
         close(gate[1]);
         int reads = 0, defaults = 0, status = 0;
         for (bool writing = true; writing || reads < 400; ++reads) {
           if (zv::GetProfileInt("color", "stored", -1) != 7) ++defaults;
           writing = writing && waitpid(writer, &status, WNOHANG) == 0;
         }
         std::vector<std::string> failures;
         if (defaults > 0)
           failures.push_back(std::to_string(defaults) + " of " + std::to_string(reads) + " reads gave the default");
         if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures.push_back("the writer failed");
         if (zv::GetProfileInt("view", "count", 0) != 100) failures.push_back("the writer's entry was lost");
         return failures;
       }))
    ADD_FAILURE() << failure;
}

// Another user holds flock() on the profile's folder and on every entry of
// it he can open (all of them: the mount shows them to everybody). The
// owner's write neither waits (the writers' wait is none here) nor fails.
TEST_P(ModeShowingMount, AnotherUsersLocksNeverHoldAWrite) {
  for (const std::string& failure : AsOwner([] {
         return zv::WriteProfileInt("view", "sFit", 1) ? std::vector<std::string>{}
                                                       : std::vector<std::string>{"the first write failed"};
       }))
    ADD_FAILURE() << failure;
  const std::string folder = QFile::encodeName(mount_->Folder() + QStringLiteral("/home/Quelvarn")).toStdString();
  zvtest::AnotherUser other([&] { return zvtest::LockEverything(folder) >= 4; });  // the folders, the lock, the profile
  ASSERT_TRUE(other.Ready()) << "another user could not lock the profile's folder and its entries";
  for (const std::string& failure : AsOwner([] {
         std::vector<std::string> failures;
         const int wait = zv::SetProfileLockWait(0);
         if (!zv::WriteProfileInt("view", "sFit", 2)) failures.push_back("the write failed");
         zv::SetProfileLockWait(wait);
         if (zv::GetProfileInt("view", "sFit", 0) != 2) failures.push_back("the entry did not change");
         return failures;
       }))
    ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(, ModeShowingMount,
                         ::testing::Values(Kind::kNtfs, Kind::kExfat, Kind::kFatThroughFuse, Kind::kFixedModes),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           switch (info.param) {
                             case Kind::kNtfs:
                               return "Ntfs";
                             case Kind::kExfat:
                               return "Exfat";
                             case Kind::kFatThroughFuse:
                               return "Fat";
                             default:
                               return "FixedModes";
                           }
                         });

}  // namespace
