#include <fcntl.h>
#include <unistd.h>

#include "driver/startup.h"

// A standard stream closed at start would hand its descriptor to the
// cartridge file; /dev/null keeps descriptors 0, 1 and 2 taken, so that a
// closed standard input reads as the end of input.
static void keep_standard_streams()
{
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) < 0)
            open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

int main(int argc, char **argv)
{
    keep_standard_streams();
    return tindrel_main(argc, argv);
}
