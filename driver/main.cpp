#include <fcntl.h>
#include <unistd.h>

#include "driver/startup.h"

// A standard stream closed at start would hand its descriptor to the
// cartridge file; /dev/null keeps descriptors 0, 1 and 2 taken. It is open
// for reading only, so that a closed standard input reads as the end of
// input and a write to a closed standard output or error fails as it
// would on the closed descriptor.
static void keep_standard_streams()
{
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) < 0)
            open("/dev/null", O_RDONLY);
}

int main(int argc, char **argv)
{
    keep_standard_streams();
    return tindrel_main(argc, argv);
}
