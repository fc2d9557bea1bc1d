namespace velmora::lib {
const char* libraryVersion() { return "0.1.0"; }
}  // namespace velmora::lib
