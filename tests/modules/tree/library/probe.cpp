// A combat file using a library that belongs to another folder.
#include <btBulletCollisionCommon.h>
