// SPDX-License-Identifier: GPL-3.0-or-later
// The browser shows the time and ship of up to 18 replays on every frame.
// Reading an hour-long replay means 200,000 records, so what the header reader
// found is kept per file and read again only when the file changes.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

struct ReplayInfo {
    int result = -1;  // what read_replay_info returned; -1 also for no file
    int ship = -1;
    int frames = 0;
    bool header_ok = false;  // the whole 260-byte header was there
    std::string map_name;    // as the header names it
};

class ReplayInfoCache {
public:
    // The info of the file at path, from the cache while its size,
    // modification time and inode are those it was read with. Anything that
    // is not a regular file is never opened.
    ReplayInfo lookup(const std::string& path);
    // Forgets every file and the count of reads.
    void clear() {
        entries.clear();
        reads = 0;
    }
    int size() const { return (int)entries.size(); }
    int reads = 0;  // files read completely so far

private:
    struct Entry {
        off_t size;
        long mtime_sec;
        long mtime_nsec;
        ino_t inode;
        ReplayInfo info;
    };
    std::map<std::string, Entry> entries;
};

extern ReplayInfoCache replay_info_cache;
