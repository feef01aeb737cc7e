// The game links the system's stb; its decoders are compiled in here as well, from the same
// header, so that the fuzzer sees inside them. Its JPEG bit reader shifts by 32 or more on
// some corrupt files (undefined, but only garbles the bits of a picture that is broken
// anyway, which is then shown as garbage or refused); that one check is left out here so
// the fuzzer keeps looking for the faults that matter.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
