namespace velmora::rt {
// Version of the platform layer, shown by --help.
const char* platformVersion() { return "0.1.0"; }
}  // namespace velmora::rt
