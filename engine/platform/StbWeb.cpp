// The web build's copy of stb_image_write's implementation (the desktop links Debian's libstb,
// which holds it already and is built for the host).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
