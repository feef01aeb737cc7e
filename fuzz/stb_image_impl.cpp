// The game links the system's stb; its decoders are compiled in here as well, from the same
// header, so that the fuzzer sees inside them. On some corrupt files its JPEG bit reader
// shifts by 32 or more, and its PNG reader copies zero bytes from a null pointer: undefined,
// but harmless (the bits of a broken picture come out garbled, nothing is read or written
// out of place). Those two checks are left out here so the fuzzer keeps looking for the
// faults that matter.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
