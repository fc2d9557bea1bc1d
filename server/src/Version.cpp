namespace velmora::server {
const char* serverVersion() { return "0.1.0"; }
}  // namespace velmora::server
