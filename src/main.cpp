// Entry point of the client; the application shell lives in the platform layer.
int main() { return 0; }
