#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

// A zip made in memory for the tests and fuzzers of the spreadsheet reader: each entry's text
// is given by its function a block at a time (an empty block ends it), deflated at the
// fastest level. Empty bytes when libzip refuses.
using ZipEntry = std::pair<QString, std::function<QByteArray(int block)>>;

namespace zip_bytes_detail {

// An entry's text handed to libzip as it asks for it, so that a huge entry never sits in memory.
struct Streamed {
    std::function<QByteArray(int block)> block;
    int next = 0;
    QByteArray pending;
    qsizetype at = 0;
    bool done = false;
    zip_error_t error;
};

inline zip_int64_t stream(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* s = static_cast<Streamed*>(user);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->next = 0;
        s->pending.clear();
        s->at = 0;
        s->done = false;
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t given = 0;
        while (given < length && !s->done) {
            if (s->at == s->pending.size()) {
                s->pending = s->block(s->next++);
                s->at = 0;
                s->done = s->pending.isEmpty();
                continue;
            }
            const auto take =
                std::min<zip_uint64_t>(length - given, zip_uint64_t(s->pending.size() - s->at));
            std::memcpy(static_cast<char*>(data) + given, s->pending.constData() + s->at, take);
            given += take;
            s->at += qsizetype(take);
        }
        return zip_int64_t(given);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT:
        zip_stat_init(static_cast<zip_stat_t*>(data));
        return sizeof(zip_stat_t);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace zip_bytes_detail

inline QByteArray zip_bytes(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip) {
        zip_source_free(memory);
        return {};
    }
    zip_source_keep(memory);
    for (const auto& [name, block] : entries) {
        auto* streamed = new zip_bytes_detail::Streamed;
        streamed->block = block;
        zip_error_init(&streamed->error);
        // libzip reads the entries when the zip is closed, and frees each source then.
        zip_source_t* source = zip_source_function(zip, zip_bytes_detail::stream, streamed);
        const zip_int64_t index =
            zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            zip_source_free(source);
        else
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    QByteArray bytes;
    if (zip_close(zip) == 0 && zip_source_open(memory) == 0) {
        zip_source_seek(memory, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(memory)));
        zip_source_seek(memory, 0, SEEK_SET);
        zip_source_read(memory, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(memory);
    } else {
        zip_discard(zip);
    }
    zip_source_free(memory);
    return bytes;
}
