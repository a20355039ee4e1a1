// Command line -> platform -> game. (Placeholder until the platform layer lands.)
int main() { return 0; }
