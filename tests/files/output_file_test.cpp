#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/folders.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "tests/support/fifo_watchdog.h"

namespace {

const QByteArray table = "name,R1_kgf\r\nB1,150.00\r\n";

// Every case in a folder of its own; nothing outside it is touched.
class Files : public testing::Test {
  protected:
    void TearDown() override {
        for (const QByteArray& point : mounts_)
            umount2(point.constData(), MNT_DETACH);
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QByteArray local(const char* name) const { return QFile::encodeName(path(name)); }

    void put(const char* name, const QByteArray& bytes, mode_t mode = 0644) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_EQ(chmod(local(name).constData(), mode), 0);
    }

    QByteArray read(const char* name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    struct stat status(const char* name) const {
        struct stat st {};
        lstat(local(name).constData(), &st);
        return st;
    }

    // What the folder holds besides `kept`: a temporary file left behind shows here.
    QStringList entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    // A device like /dev/null (1, 3) or /dev/full (1, 7), made here; false where the system
    // does not let this process make devices.
    bool make_device(const char* name, unsigned minor) const {
        return mknod(local(name).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }

    // A small tmpfs on a folder here; false where this process may not mount.
    bool mount_tmpfs(const char* name, const char* options) {
        return mount_here(name, "tmpfs", options);
    }

    bool mount_here(const char* name, const char* type, const char* options) {
        QDir(dir_.path()).mkpath(QString::fromUtf8(name));
        if (mount(type, local(name).constData(), type, 0, options) != 0)
            return false;
        mounts_.push_back(local(name));
        return true;
    }

    QTemporaryDir dir_;
    std::vector<QByteArray> mounts_;
};

TEST_F(Files, AFifoIsWrittenInPlaceNeverReplaced) {
    ASSERT_EQ(mkfifo(local("fifo").constData(), 0644), 0);
    // The reading end open first, so that opening the writing end does not wait.
    const int reader = ::open(local("fifo").constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto written = write_file(path("fifo"), table, Links::follow);
    EXPECT_TRUE(written) << written.error().why;
    QByteArray piped(1024, '\0');
    piped.truncate(std::max<ssize_t>(0, ::read(reader, piped.data(), piped.size())));
    ::close(reader);
    EXPECT_EQ(piped, table);
    EXPECT_TRUE(S_ISFIFO(status("fifo").st_mode));
    EXPECT_EQ(entries(), QStringList{"fifo"});
}

TEST_F(Files, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    if (!make_device("null", 3) || !make_device("full", 7))
        GTEST_SKIP() << "mknod refused (" << std::strerror(errno)
                     << "): this process may not make devices";
    const auto to_null = write_file(path("null"), table, Links::follow);
    EXPECT_TRUE(to_null) << to_null.error().why;
    const auto to_full = write_file(path("full"), table, Links::follow);
    ASSERT_FALSE(to_full);
    EXPECT_EQ(shown_why(to_full.error()), path("full") + QStringLiteral(" に書き出せません: ") +
                                              QStringLiteral("ディスクに空きがありません"));
    for (const char* device : {"null", "full"})
        EXPECT_TRUE(S_ISCHR(status(device).st_mode)) << device << " is still a device";
    EXPECT_EQ(entries(), QStringList({"full", "null"}));
}

// Names of descriptors are written through the descriptor, where it stands: what a shell
// appended to before is kept, as with `-o /dev/stdout >> log`.
TEST_F(Files, NamesOfDescriptorsWriteThroughThem) {
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        put("log", "earlier\n");
        const int fd = ::open(local("log").constData(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        const auto written =
            write_file(QString::fromUtf8(prefix) + QString::number(fd), table, Links::follow);
        ::close(fd);
        EXPECT_TRUE(written) << written.error().why;
        EXPECT_EQ(read("log"), "earlier\n" + table) << prefix;
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const auto written =
        write_file(QStringLiteral("/dev/fd/%1").arg(ends[1]), table, Links::follow);
    ::close(ends[1]);
    EXPECT_TRUE(written) << written.error().why;
    QByteArray piped(1024, '\0');
    piped.truncate(::read(ends[0], piped.data(), piped.size()));
    ::close(ends[0]);
    EXPECT_EQ(piped, table);
}

// A regular file is replaced whole, keeping its permission bits; nothing is left beside it.
TEST_F(Files, ARegularFileIsReplacedKeepingItsMode) {
    for (const mode_t mode : {0600, 0640, 0644, 0666, 0604, 0200}) {
        put("out.csv", "earlier", mode);
        const auto written = write_file(path("out.csv"), table, Links::follow);
        EXPECT_TRUE(written) << written.error().why;
        EXPECT_EQ(status("out.csv").st_mode & 07777, mode) << std::oct << mode;
        chmod(local("out.csv").constData(), 0600);
        EXPECT_EQ(read("out.csv"), table);
        EXPECT_EQ(entries(), QStringList{"out.csv"});
    }
}

TEST_F(Files, RootKeepsTheOwnerOfAReplacedFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    put("theirs.csv", "earlier", 0664);
    ASSERT_EQ(chown(local("theirs.csv").constData(), 12345, 23456), 0);
    const auto written = write_file(path("theirs.csv"), table, Links::follow);
    EXPECT_TRUE(written) << written.error().why;
    EXPECT_EQ(read("theirs.csv"), table);
    EXPECT_EQ(status("theirs.csv").st_uid, 12345u);
    EXPECT_EQ(status("theirs.csv").st_gid, 23456u);
}

TEST_F(Files, ANewFileTakesTheUmask) {
    for (const mode_t mask : {022, 027, 077, 002}) {
        const mode_t before = umask(mask);
        const auto written = write_file(path("new.csv"), table, Links::follow);
        umask(before);
        EXPECT_TRUE(written) << written.error().why;
        EXPECT_EQ(status("new.csv").st_mode & 07777, 0666 & ~mask) << std::oct << mask;
        QFile::remove(path("new.csv"));
    }
}

TEST_F(Files, AFileItsModeMakesReadOnlyIsRefusedEvenForRoot) {
    for (const mode_t mode : {0444, 0400, 0555}) {
        put("kept.csv", "earlier", mode);
        const auto written = write_file(path("kept.csv"), table, Links::follow);
        ASSERT_FALSE(written) << std::oct << mode;
        EXPECT_EQ(shown_why(written.error()),
                  path("kept.csv") +
                      QStringLiteral(" に書き出せません: 読み取り専用のファイルです"));
        chmod(local("kept.csv").constData(), 0600);
        EXPECT_EQ(read("kept.csv"), "earlier");
        EXPECT_EQ(entries(), QStringList{"kept.csv"});
    }
}

TEST_F(Files, AFileNotCommittedLeavesTheOldOneAsItWas) {
    put("out.csv", "earlier");
    {
        auto file = OutputFile::open(path("out.csv"), Links::follow);
        ASSERT_TRUE(file);
        (*file)->write(QByteArray(200000, 'x'));
    }
    EXPECT_EQ(read("out.csv"), "earlier");
    EXPECT_EQ(entries(), QStringList{"out.csv"});
}

// In a folder the program fills, whatever is not a regular file is refused by name, and
// nothing is written where a link points.
TEST_F(Files, InAFilledFolderLinksAndOthersAreRefused) {
    QDir(dir_.path()).mkpath(QStringLiteral("sheets"));
    put("victim", "precious");
    ASSERT_EQ(symlink("../victim", local("sheets/link.pdf").constData()), 0);
    ASSERT_EQ(symlink("../made", local("sheets/dangling.pdf").constData()), 0);
    ASSERT_EQ(mkfifo(local("sheets/fifo.pdf").constData(), 0644), 0);
    QDir(dir_.path()).mkpath(QStringLiteral("sheets/folder.pdf"));
    const std::pair<const char*, const char*> cases[] = {
        {"sheets/link.pdf", "シンボリックリンクには書き出しません"},
        {"sheets/dangling.pdf", "シンボリックリンクには書き出しません"},
        {"sheets/fifo.pdf", "通常のファイルではありません"},
        {"sheets/folder.pdf", "通常のファイルではありません"},
    };
    for (const auto& [name, why] : cases) {
        const auto written = write_file(path(name), table, Links::refuse);
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(shown_why(written.error()),
                  path(name) + QStringLiteral(" に書き出せません: ") + QString::fromUtf8(why));
    }
    EXPECT_EQ(read("victim"), "precious");
    EXPECT_FALSE(QFile::exists(path("made")));
    EXPECT_EQ(QDir(path("sheets"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .size(),
              4);
    EXPECT_TRUE(write_file(path("sheets/new.pdf"), table, Links::refuse));
    EXPECT_EQ(read("sheets/new.pdf"), table);
}

// A window writes files only: a FIFO, a socket or a device, named or reached by a link, is
// refused by name before anything opens it, since opening a FIFO that no one reads waits for
// ever. The FIFO is left as it was and nothing is made beside it.
TEST_F(Files, AWindowRefusesWhatWouldMakeItWait) {
    ASSERT_EQ(mkfifo(local("fifo.csv").constData(), 0644), 0);
    ASSERT_EQ(symlink("fifo.csv", local("to_fifo.csv").constData()), 0);
    ASSERT_EQ(symlink("/dev/null", local("to_null.csv").constData()), 0);
    QDir(dir_.path()).mkpath(QStringLiteral("folder.csv"));
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socket_path = local("socket.csv");
    ASSERT_LT(std::size_t(socket_path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket_path.constData(), std::size_t(socket_path.size()));
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString only_files = QStringLiteral("。ウィンドウからはファイルにだけ保存します");
    const std::pair<const char*, QString> cases[] = {
        {"fifo.csv", QStringLiteral("名前付きパイプ（FIFO）です") + only_files},
        {"to_fifo.csv", QStringLiteral("名前付きパイプ（FIFO）です") + only_files},
        {"socket.csv", QStringLiteral("ソケットです") + only_files},
        {"to_null.csv", QStringLiteral("装置（デバイス）です") + only_files},
        {"folder.csv", QStringLiteral("フォルダです")},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        const QString target = path(name);
        FifoWatchdog watchdog(local("fifo.csv"));
        const auto written = write_file(target, table, Links::follow_to_files);
        EXPECT_FALSE(watchdog.rescued()) << "the write waited for a reader";
        ASSERT_FALSE(written);
        EXPECT_EQ(shown_why(written.error()), target + QStringLiteral(" に書き出せません: ") + why);
    }
    ::close(listening);
    EXPECT_TRUE(S_ISFIFO(status("fifo.csv").st_mode));
    EXPECT_EQ(entries(),
              QStringList({"fifo.csv", "folder.csv", "socket.csv", "to_fifo.csv", "to_null.csv"}));
    EXPECT_TRUE(write_file(path("new.csv"), table, Links::follow_to_files));
    EXPECT_EQ(read("new.csv"), table);
}

// The system's common reasons in Japanese whatever the locale, from the window and the batch
// alike; first as real failures, then each reason of the table.
TEST_F(Files, TheSystemsReasonsAreGivenInJapanese) {
    put("plain", "");
    ASSERT_EQ(symlink("loop_b.csv", local("loop_a.csv").constData()), 0);
    ASSERT_EQ(symlink("loop_a.csv", local("loop_b.csv").constData()), 0);
    QDir(dir_.path()).mkpath(QStringLiteral("folder.csv"));
    const QString too_long = QString(300, u'x') + QStringLiteral(".csv");
    const std::pair<QString, QString> failures[] = {
        {path("plain/out.csv"), QStringLiteral("途中の名前がフォルダではありません")},
        {path("loop_a.csv"), QStringLiteral("シンボリックリンクが多すぎるか、輪になっています")},
        {path("folder.csv"), QStringLiteral("フォルダです")},
        {dir_.filePath(too_long), QStringLiteral("名前が長すぎます")},
    };
    for (const auto& [target, why] : failures) {
        const auto written = write_file(target, table, Links::follow);
        ASSERT_FALSE(written) << target.toStdString();
        EXPECT_EQ(shown_why(written.error()), target + QStringLiteral(" に書き出せません: ") + why);
    }
    const std::pair<int, const char*> reasons[] = {
        {ENOENT, "そのファイルまたはフォルダはありません"},
        {EACCES, "アクセスする権限がありません"},
        {EPERM, "その操作は許されていません"},
        {EEXIST, "同じ名前のものがすでにあります"},
        {EISDIR, "フォルダです"},
        {ENOTDIR, "途中の名前がフォルダではありません"},
        {ELOOP, "シンボリックリンクが多すぎるか、輪になっています"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {ENOSPC, "ディスクに空きがありません"},
        {EDQUOT, "ディスクの割り当て（クォータ）を使い切りました"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {EIO, "装置の入出力エラーです"},
        {EMLINK, "リンクやフォルダの数が上限に達しています"},
        {EFBIG, "ファイルが大きすぎます"},
        {EMFILE, "開いているファイルが多すぎます"},
    };
    for (const auto& [error, why] : reasons)
        EXPECT_EQ(system_reason(error), QString::fromUtf8(why)) << std::strerror(error);
    // One the table leaves to the system still says something.
    EXPECT_FALSE(system_reason(EHOSTUNREACH).isEmpty());
}

// A link the user named is followed: its target is replaced, the link stays.
TEST_F(Files, ALinkTheUserNamedIsFollowed) {
    QDir(dir_.path()).mkpath(QStringLiteral("real"));
    put("real/out.csv", "earlier", 0640);
    ASSERT_EQ(symlink("real/out.csv", local("link.csv").constData()), 0);
    ASSERT_EQ(symlink("link.csv", local("chain.csv").constData()), 0);
    ASSERT_EQ(symlink("real/made.csv", local("dangling.csv").constData()), 0);
    for (const char* name : {"link.csv", "chain.csv", "dangling.csv"}) {
        const auto written = write_file(path(name), table, Links::follow);
        EXPECT_TRUE(written) << name << ": " << written.error().why;
        EXPECT_TRUE(S_ISLNK(status(name).st_mode)) << name;
    }
    EXPECT_EQ(read("real/out.csv"), table);
    EXPECT_EQ(status("real/out.csv").st_mode & 07777, 0640u);
    EXPECT_EQ(read("real/made.csv"), table);
    EXPECT_EQ(QDir(path("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"made.csv", "out.csv"}));
}

// The output is the input by any name that reaches its inode.
TEST_F(Files, TheInputIsKnownByAnySpelling) {
    put("in.csv", table);
    put("other.csv", table);
    QDir(dir_.path()).mkpath(QStringLiteral("sub"));
    ASSERT_EQ(link(local("in.csv").constData(), local("hard.csv").constData()), 0);
    ASSERT_EQ(symlink("in.csv", local("soft.csv").constData()), 0);
    ASSERT_EQ(mkfifo(local("fifo").constData(), 0644), 0);
    const std::pair<const char*, bool> cases[] = {
        {"in.csv", true},   {"sub/../in.csv", true}, {"./in.csv", true},     {"hard.csv", true},
        {"soft.csv", true}, {"other.csv", false},    {"missing.csv", false}, {"fifo", false},
    };
    for (const auto& [output, same] : cases)
        EXPECT_EQ(overwrites_input(path(output), path("in.csv")), same) << output;
    EXPECT_FALSE(overwrites_input(path("fifo"), path("fifo"))) << "not a regular file";
}

TEST_F(Files, AFullFileSystemSaysSoAndKeepsTheOldFile) {
    if (!mount_tmpfs("small", "size=16k"))
        GTEST_SKIP() << "mounting a small tmpfs refused (" << std::strerror(errno)
                     << "): this process may not mount";
    put("small/out.csv", "earlier");
    const auto written =
        write_file(path("small/out.csv"), QByteArray(256 * 1024, 'x'), Links::follow);
    ASSERT_FALSE(written);
    EXPECT_EQ(shown_why(written.error()), path("small/out.csv") +
                                              QStringLiteral(" に書き出せません: ") +
                                              QStringLiteral("ディスクに空きがありません"));
    EXPECT_EQ(read("small/out.csv"), "earlier");
    EXPECT_EQ(QDir(path("small")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.csv"});
}

// A writable file in a folder that takes no new file: the folder is named as the cause.
TEST_F(Files, AReadOnlyFolderIsNamedWithItsReason) {
    if (!mount_tmpfs("ro", "size=16k"))
        GTEST_SKIP() << "mounting a tmpfs refused (" << std::strerror(errno)
                     << "): this process may not mount";
    put("ro/out.csv", "earlier");
    ASSERT_EQ(mount("tmpfs", local("ro").constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const auto written = write_file(path("ro/out.csv"), table, Links::follow);
    ASSERT_FALSE(written);
    EXPECT_EQ(shown_why(written.error()),
              path("ro/out.csv") + QStringLiteral(" に書き出せません: フォルダ ") + path("ro") +
                  QStringLiteral(" にファイルを作れません: ") +
                  QStringLiteral("読み取り専用のファイルシステムです"));
    const auto probe = check_folder_takes_files(path("ro"));
    ASSERT_FALSE(probe);
    EXPECT_TRUE(
        shown_why(probe.error()).endsWith(QStringLiteral("読み取り専用のファイルシステムです")));
    EXPECT_EQ(read("ro/out.csv"), "earlier");
}

// A folder that exists yet makes no file says so, not "No such file or directory" alone.
TEST_F(Files, AFileSystemThatMakesNoFilesIsNamed) {
    if (!mount_here("proc", "proc", nullptr))
        GTEST_SKIP() << "mounting a proc file system refused (" << std::strerror(errno)
                     << "): this process may not mount";
    const auto probe = check_folder_takes_files(path("proc"));
    ASSERT_FALSE(probe);
    EXPECT_EQ(shown_why(probe.error()),
              QStringLiteral("フォルダ ") + path("proc") +
                  QStringLiteral(" にファイルを作れません: ファイルを置けないファイル"
                                 "システムです（") +
                  QStringLiteral("そのファイルまたはフォルダはありません") + u'）');
}

TEST_F(Files, FoldersAreMadeOrTheReasonGiven) {
    put("plain", "");
    EXPECT_TRUE(make_folders(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(make_folders(path("a/b/c"))) << "already there";
    const auto blocked = make_folders(path("plain/sheets"));
    ASSERT_FALSE(blocked);
    EXPECT_EQ(shown_why(blocked.error()), QStringLiteral("フォルダ ") + path("plain/sheets") +
                                              QStringLiteral(" を作れません: ") +
                                              QStringLiteral("途中の名前がフォルダではありません"));
}

// A failure names the file or folder it is about, as the user gave it, whichever step failed.
TEST_F(Files, FailureNamesItsPath) {
    put("plain", "");
    const struct {
        const char* name;
        std::function<beam::Result<void>(const QString&)> act;
    } cases[] = {
        {"plain/out.csv", [](const QString& p) { return write_file(p, table, Links::follow); }},
        {"missing/out.csv",
         [](const QString& p) -> beam::Result<void> {
             auto opened = OutputFile::open(p, Links::refuse);
             if (opened)
                 return {};
             return beam::unexpected(std::move(opened).error());
         }},
        {"plain/sheets", [](const QString& p) { return make_folders(p); }},
        {"missing", [](const QString& p) { return check_folder_takes_files(p); }},
    };
    for (const auto& c : cases) {
        const auto failed = c.act(path(c.name));
        ASSERT_FALSE(failed) << c.name;
        EXPECT_EQ(failed.error().what, path(c.name).toStdString());
        EXPECT_EQ(failed.error().line, 0);
    }
}

} // namespace
