// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_info_cache.h"

#include <sys/stat.h>

#include "replay/replay_file.h"

ReplayInfoCache replay_info_cache;

namespace {
// Far more than one folder's worth of rows is ever looked at; past this the
// cache starts afresh rather than grow without end.
constexpr size_t CACHE_LIMIT = 4096;
}  // namespace

ReplayInfo ReplayInfoCache::lookup(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        entries.erase(path);
        return ReplayInfo();
    }
    auto found = entries.find(path);
    if (found != entries.end()) {
        const Entry& e = found->second;
        if (e.size == st.st_size && e.mtime_sec == (long)st.st_mtim.tv_sec &&
            e.mtime_nsec == (long)st.st_mtim.tv_nsec && e.inode == st.st_ino)
            return e.info;
    }
    ReplayInfo info;
    char map_name[REPLAY_MAP_NAME_SIZE] = {};
    info.result = read_replay_info(path.c_str(), info.ship, info.frames, map_name);
    // The reader leaves the ship at -1 unless it got the whole header.
    info.header_ok = info.ship >= 0;
    info.map_name = map_name;
    reads++;
    if (entries.size() >= CACHE_LIMIT) entries.clear();
    entries[path] = Entry{st.st_size, (long)st.st_mtim.tv_sec, (long)st.st_mtim.tv_nsec, st.st_ino, info};
    return info;
}
