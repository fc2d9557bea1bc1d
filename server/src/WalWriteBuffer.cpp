#include "WalWriteBuffer.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace velmora::server {
namespace {

// Gathered bytes beyond this are written out at once.
constexpr std::size_t kGatherMax = std::size_t{4} << 20;
// The default layer takes at most this much in one write (it keeps only the low 17 bits of a length).
constexpr std::size_t kWriteMax = 0x1f000;
// A WAL frame starts with a header of this size; bytes 4-7 hold, in a commit's last frame, the
// database size after the commit (0 in every other frame).
constexpr int kFrameHeader = 24;
constexpr sqlite3_int64 kWalHeader = 32;

std::atomic<long long> g_writesToFile{0};

// An open WAL file of the layer: the default layer's file follows it in the same allocation.
struct WalFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::vector<unsigned char>* kept;  // the bytes gathered, from keptAt on
    sqlite3_int64 keptAt;
    bool commitNext;  // the last write was a commit frame's header: its page ends the commit
    // The end of what this file was given since the WAL's last header (at offset 0) was written:
    // a write before it rewrites frames already written (in place, or their checksums after a
    // commit), and goes to the file at once.
    sqlite3_int64 end;
};

constexpr std::size_t kRealOffset = (sizeof(WalFile) + 7) & ~std::size_t{7};

WalFile* wal(sqlite3_file* f) { return reinterpret_cast<WalFile*>(f); }
const sqlite3_io_methods* under(sqlite3_file* f) { return wal(f)->real->pMethods; }

int writeOut(WalFile* p) {
    std::vector<unsigned char>& kept = *p->kept;
    int rc = SQLITE_OK;
    for (std::size_t at = 0; at < kept.size() && rc == SQLITE_OK; at += kWriteMax) {
        const std::size_t n = std::min(kWriteMax, kept.size() - at);
        rc = p->real->pMethods->xWrite(p->real, kept.data() + at, static_cast<int>(n),
                                       p->keptAt + static_cast<sqlite3_int64>(at));
        g_writesToFile.fetch_add(1, std::memory_order_relaxed);
    }
    kept.clear();
    return rc;
}

int xClose(sqlite3_file* f) {
    WalFile* p = wal(f);
    const int rc = writeOut(p);
    delete p->kept;
    p->kept = nullptr;
    const int closed = under(f)->xClose(p->real);
    return rc != SQLITE_OK ? rc : closed;
}

// A commit's frames go to the file within the write of its last page, so a failure is reported
// where SQLite expects it and nothing of the commit is published before it is in the file.
int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    WalFile* p = wal(f);
    std::vector<unsigned char>& kept = *p->kept;
    if (offset == 0) p->end = 0;  // the WAL starts over
    if (offset < p->end) {
        p->commitNext = false;
        if (int rc = writeOut(p); rc != SQLITE_OK) return rc;
        p->end = std::max(p->end, offset + amount);
        return p->real->pMethods->xWrite(p->real, data, amount, offset);
    }
    p->end = offset + amount;
    if (!kept.empty() && offset != p->keptAt + static_cast<sqlite3_int64>(kept.size()))
        if (int rc = writeOut(p); rc != SQLITE_OK) return rc;
    if (kept.empty()) p->keptAt = offset;
    const auto* bytes = static_cast<const unsigned char*>(data);
    kept.insert(kept.end(), bytes, bytes + amount);
    const bool endsCommit = p->commitNext;
    p->commitNext = amount == kFrameHeader && offset >= kWalHeader && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    return endsCommit || kept.size() >= kGatherMax ? writeOut(p) : SQLITE_OK;
}

// Every other use of the file sees it whole: what is gathered is written first.
template <auto Method, class... Args>
int settled(sqlite3_file* f, Args... args) {
    wal(f)->commitNext = false;
    if (int rc = writeOut(wal(f)); rc != SQLITE_OK) return rc;
    return (under(f)->*Method)(wal(f)->real, args...);
}

int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return settled<&sqlite3_io_methods::xRead>(f, out, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    wal(f)->end = std::min(wal(f)->end, size);
    return settled<&sqlite3_io_methods::xTruncate>(f, size);
}
int xSync(sqlite3_file* f, int flags) { return settled<&sqlite3_io_methods::xSync>(f, flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return settled<&sqlite3_io_methods::xFileSize>(f, size); }
int xLock(sqlite3_file* f, int level) { return settled<&sqlite3_io_methods::xLock>(f, level); }
int xUnlock(sqlite3_file* f, int level) { return settled<&sqlite3_io_methods::xUnlock>(f, level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return settled<&sqlite3_io_methods::xCheckReservedLock>(f, out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return settled<&sqlite3_io_methods::xFileControl>(f, op, arg); }
int xSectorSize(sqlite3_file* f) { return under(f)->xSectorSize(wal(f)->real); }
int xDeviceCharacteristics(sqlite3_file* f) { return under(f)->xDeviceCharacteristics(wal(f)->real); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return settled<&sqlite3_io_methods::xFetch>(f, offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return under(f)->xUnfetch(wal(f)->real, offset, page);
}

// A WAL file is never used for shared memory (that goes through the database file).
sqlite3_io_methods makeMethods(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version >= 3 ? 3 : 1;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}

const sqlite3_io_methods kMethodsV1 = makeMethods(1);
const sqlite3_io_methods kMethodsV3 = makeMethods(3);

// Only WAL files are wrapped; every other file is the default layer's own, in place.
int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
    sqlite3_vfs* root = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if ((flags & SQLITE_OPEN_WAL) == 0 || name == nullptr) return root->xOpen(root, name, out, flags, outFlags);
    WalFile* p = wal(out);
    p->base.pMethods = nullptr;
    p->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(out) + kRealOffset);
    p->real->pMethods = nullptr;
    p->kept = new (std::nothrow) std::vector<unsigned char>();
    p->keptAt = 0;
    p->commitNext = false;
    p->end = 0;
    if (!p->kept) return SQLITE_NOMEM;
    const int rc = root->xOpen(root, name, p->real, flags, outFlags);
    if (!p->real->pMethods) {
        delete p->kept;
        p->kept = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    p->base.pMethods = p->real->pMethods->iVersion >= 3 ? &kMethodsV3 : &kMethodsV1;
    return rc;
}

// Everything but opening is the default layer's.
sqlite3_vfs* below(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }
int xDelete(sqlite3_vfs* v, const char* n, int s) { return below(v)->xDelete(below(v), n, s); }
int xAccess(sqlite3_vfs* v, const char* n, int f, int* o) { return below(v)->xAccess(below(v), n, f, o); }
int xFullPathname(sqlite3_vfs* v, const char* n, int size, char* o) {
    return below(v)->xFullPathname(below(v), n, size, o);
}
void* xDlOpen(sqlite3_vfs* v, const char* n) { return below(v)->xDlOpen(below(v), n); }
void xDlError(sqlite3_vfs* v, int n, char* o) { below(v)->xDlError(below(v), n, o); }
void (*xDlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return below(v)->xDlSym(below(v), h, s); }
void xDlClose(sqlite3_vfs* v, void* h) { below(v)->xDlClose(below(v), h); }
int xRandomness(sqlite3_vfs* v, int n, char* o) { return below(v)->xRandomness(below(v), n, o); }
int xSleep(sqlite3_vfs* v, int us) { return below(v)->xSleep(below(v), us); }
int xCurrentTime(sqlite3_vfs* v, double* o) { return below(v)->xCurrentTime(below(v), o); }
int xGetLastError(sqlite3_vfs* v, int n, char* o) {
    return below(v)->xGetLastError ? below(v)->xGetLastError(below(v), n, o) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* o) { return below(v)->xCurrentTimeInt64(below(v), o); }

sqlite3_vfs g_vfs{};

}  // namespace

bool WalWriteBuffer::install() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
        if (!root || root->iVersion < 2) return;
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(kRealOffset) + root->szOsFile;
        g_vfs.mxPathname = root->mxPathname;
        g_vfs.zName = "velmora-wal-gather";
        g_vfs.pAppData = root;
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen;
        g_vfs.xDlError = xDlError;
        g_vfs.xDlSym = xDlSym;
        g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        installed = sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
    });
    return installed;
}

long long WalWriteBuffer::writesToFile() { return g_writesToFile.load(std::memory_order_relaxed); }

}  // namespace velmora::server
