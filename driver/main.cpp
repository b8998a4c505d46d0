#include "driver/startup.h"

int main(int argc, char **argv) { return tindrel_main(argc, argv); }
