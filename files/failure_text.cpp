#include "files/failure_text.h"

#include <cerrno>
#include <iterator>

namespace {

struct Reason {
    int error;
    const char* text; // UTF-8
};

// What a user of a desktop can meet when a file is opened, made or written.
constexpr Reason reasons[] = {
    {EPERM, "その操作は許されていません"},
    {ENOENT, "そのファイルまたはフォルダはありません"},
    {EIO, "装置の入出力エラーです"},
    {ENXIO, "その装置はありません"},
    {EBADF, "書き込めるように開かれていません"},
    {ENOMEM, "メモリが足りません"},
    {EACCES, "アクセスする権限がありません"},
    {EBUSY, "使用中です"},
    {EEXIST, "同じ名前のものがすでにあります"},
    {EXDEV, "別のファイルシステムにあります"},
    {ENODEV, "その装置はありません"},
    {ENOTDIR, "途中の名前がフォルダではありません"},
    {EISDIR, "フォルダです"},
    {EINVAL, "このファイルにはできない操作です"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ETXTBSY, "実行中のプログラムのファイルです"},
    {EFBIG, "ファイルが大きすぎます"},
    {ENOSPC, "ディスクに空きがありません"},
    {ESPIPE, "位置を移せないファイルです"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {EMLINK, "リンクやフォルダの数が上限に達しています"},
    {EPIPE, "読み手のいないパイプです"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {ELOOP, "シンボリックリンクが多すぎるか、輪になっています"},
    {EDQUOT, "ディスクの割り当て（クォータ）を使い切りました"},
    {ESTALE, "ネットワーク上のファイルが見えなくなりました"},
    {ETIMEDOUT, "時間切れです"},
    {EAGAIN, "今は使えません"},
};

} // namespace

QString system_reason(int error) {
    for (const Reason& reason : reasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    return qt_error_string(error);
}
