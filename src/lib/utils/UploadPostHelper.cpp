/*
 * Builds multipart form-data bodies by appending bytes to an output vector. The single-file and
 * multiple-file builders share one layout: field parts first, then file parts from
 * singleFileData(), then the closing part. The boundary, the file field name and the random source
 * sit in one lazily made state, so a random source must be set before the first body or
 * getBoundary() call to shape the boundary.
 */
#include "lib/utils/UploadPostHelper.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "lib/data/ZDataError.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

namespace {

struct State {
    std::string fileFieldName = "file";
    std::string boundary;
    std::function<double()> random;
};

// The run's state, made (and registered for reset) on first use.
State& state() {
    static std::unique_ptr<State> s;
    if (!s) {
        s = std::make_unique<State>();
        // A reset destroys the whole State, so the next state() call makes and registers a new one
        // with the defaults. References returned earlier by getBoundary() and FileFieldName() do
        // not outlive it.
        rt::WorldRegistry::add(&s, "UploadPostHelper", rt::WorldRegistry::Kind::Drop, [] { s.reset(); });
    }
    return *s;
}

void put(UploadPostHelper::Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
void crlf(UploadPostHelper::Bytes& out) { put(out, "\r\n"); }
// Adds no line break itself: an ordinary part follows it with CRLF, while the end of the body
// follows it with a second "--".
void boundaryLine(UploadPostHelper::Bytes& out) {
    put(out, "--");
    put(out, UploadPostHelper::getBoundary());
}
// A name inside a quoted header value: UTF-8, with the characters that would end it escaped.
void putName(UploadPostHelper::Bytes& out, std::string_view name) {
    // Going byte by byte is enough for UTF-8, because the bytes of a multibyte character are all
    // 0x80 or above and cannot equal a quotation mark, CR or LF. The name a"b comes out as a%22b.
    for (char c : name) {
        if (c == '"')
            put(out, "%22");
        else if (c == '\r')
            put(out, "%0D");
        else if (c == '\n')
            put(out, "%0A");
        else
            out.push_back(static_cast<std::uint8_t>(c));
    }
}
void disposition(UploadPostHelper::Bytes& out, std::string_view name) {
    put(out, "Content-Disposition: form-data; name=\"");
    putName(out, name);
    put(out, "\"");
}
void fieldParts(UploadPostHelper::Bytes& out, const DataTable* fields) {
    if (!fields) return;
    for (const auto& e : fields->entries()) {
        boundaryLine(out);
        crlf(out);
        disposition(out, e.key);
        crlf(out);
        // The first CRLF ends the header line; this second one makes the blank line that separates
        // headers from the value.
        crlf(out);
        put(out, e.value.toText());
        crlf(out);
    }
}
void closing(UploadPostHelper::Bytes& out) {
    crlf(out);
    boundaryLine(out);
    crlf(out);
    disposition(out, "Upload");
    crlf(out);
    crlf(out);
    put(out, "Submit Query");
    crlf(out);
    // The boundary with "--" on both sides marks the end of the whole body, so no part may be
    // appended after it.
    boundaryLine(out);
    put(out, "--");
}

}  // namespace

const std::string& UploadPostHelper::FileFieldName() { return state().fileFieldName; }
void UploadPostHelper::setFileFieldName(std::string name) { state().fileFieldName = std::move(name); }
void UploadPostHelper::setRandomSource(std::function<double()> random) { state().random = std::move(random); }

const std::string& UploadPostHelper::getBoundary() {
    State& s = state();
    // Empty means not made yet. Once made, the text stays the same, since the parts and the
    // request's content type must agree on it.
    if (s.boundary.empty()) {
        if (!s.random) {
            // The generator is held by pointer so that the lambda can advance it and copies of the
            // std::function share one sequence.
            auto gen = std::make_shared<std::mt19937>(std::random_device{}());
            s.random = [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
        }
        for (int i = 0; i < 32; ++i) {
            // The clamp keeps a source that returns 1 or more within the letters: 0.999999999 * 25
            // floors to 24, giving 'y' (121), while 0.5 gives 12, 'm' (109).
            const double r = std::clamp(s.random(), 0.0, 0.999999999);
            s.boundary.push_back(static_cast<char>(97 + static_cast<int>(std::floor(r * 25))));
        }
    }
    return s.boundary;
}

// The part ends with CRLF but no closing boundary, so several can be joined one after another. The
// content type is the same whatever the file name says.
UploadPostHelper::Bytes UploadPostHelper::singleFileData(std::string_view fileName, std::span<const std::uint8_t> file) {
    Bytes out;
    boundaryLine(out);
    crlf(out);
    put(out, "Content-Disposition: form-data; name=\"");
    putName(out, FileFieldName());
    put(out, "\"; filename=\"");
    putName(out, fileName);
    put(out, "\"");
    crlf(out);
    put(out, "Content-Type: application/octet-stream");
    crlf(out);
    crlf(out);
    out.insert(out.end(), file.begin(), file.end());
    crlf(out);
    return out;
}

UploadPostHelper::Bytes UploadPostHelper::getSinglePostData(std::string_view fileName, std::span<const std::uint8_t> file,
                                                            const DataTable* fields) {
    Bytes out;
    fieldParts(out, fields);
    const Bytes part = singleFileData(fileName, file);
    out.insert(out.end(), part.begin(), part.end());
    closing(out);
    return out;
}

UploadPostHelper::Bytes UploadPostHelper::getMultiplePostData(const std::vector<std::string>& fileNames,
                                                              const std::vector<Bytes>& files, const DataTable* fields) {
    if (fileNames.size() != files.size()) throw ZDataError("fileNames' length is not equal the byteArrays' length");
    Bytes out;
    fieldParts(out, fields);
    // Names and files pair by index; with empty lists the body holds just the fields and the
    // closing part.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Bytes part = singleFileData(fileNames[i], files[i]);
        out.insert(out.end(), part.begin(), part.end());
    }
    closing(out);
    return out;
}

}  // namespace velmora
