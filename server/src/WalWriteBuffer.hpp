#pragma once
// A file layer over SQLite's default one that gathers the frame writes of a WAL commit into one write.
// SQLite writes every frame in two pieces (a 24-byte header, then the page), so a commit of n pages
// costs 2n system calls on the one connection that writes, and every batch waits for it.
//
// The writes that extend a WAL file are kept in memory while each follows the one before (a write
// over bytes already written, as SQLite makes when it rewrites frames or their checksums, goes to
// the file at once), and the kept bytes are written within the write of a commit's last page (so its failure is reported where SQLite
// looks for it, and readers, who see a commit only once the writer publishes it after its frames,
// never look for a frame still in memory), before a write elsewhere in the file, and before any other
// use of the file. A process killed while frames are kept loses only frames of a commit not yet
// finished, which recovery ignores as it does a write cut off. Other files are the default layer's.
//
// Memory: one buffer per WAL file, as large as the biggest commit (past 4 MB it is written out).
namespace velmora::server {

class WalWriteBuffer {
public:
    // Makes the gathering layer SQLite's default for connections opened from now on (once per
    // process; later calls do nothing). False when SQLite refused it: the plain layer is used then.
    static bool install();

    // WAL writes that reached the file since the process started (a gathered run counts once per piece of at most 124 KB).
    static long long writesToFile();
};

}  // namespace velmora::server
