#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data/DataTable.hpp"

namespace velmora {

// Bodies of upload requests in the multipart form-data form: field parts, file parts and a
// closing "Upload" part, separated by one boundary made once per run (32 letters a to y). Name
// the boundary in the request's content type ("multipart/form-data; boundary=" + getBoundary()).
//
// Field names, FileFieldName and file names are written as UTF-8 with a quotation mark, CR or LF
// written %22, %0D, %0A, so no name can end its header early; ASCII names come out unchanged.
// The state (FileFieldName, the boundary, its random source) registers with the world registry
// on first use, so a world reset starts a fresh run.
class UploadPostHelper {
public:
    using Bytes = std::vector<std::uint8_t>;
    UploadPostHelper() = delete;

    // The form-field name of every file part ("file" at first).
    static const std::string& FileFieldName();
    static void setFileFieldName(std::string name);
    // A uniform real in [0, 1) per boundary letter; replaces the default generator (tests seed
    // one). Takes effect for a boundary not made yet.
    static void setRandomSource(std::function<double()> random);

    static const std::string& getBoundary();
    static Bytes singleFileData(std::string_view fileName, std::span<const std::uint8_t> file);
    static Bytes getSinglePostData(std::string_view fileName, std::span<const std::uint8_t> file,
                                   const DataTable* fields = nullptr);
    // Throws ZDataError "fileNames' length is not equal the byteArrays' length" when the lists
    // differ in length (before anything is built).
    static Bytes getMultiplePostData(const std::vector<std::string>& fileNames, const std::vector<Bytes>& files,
                                     const DataTable* fields = nullptr);
};

}  // namespace velmora
