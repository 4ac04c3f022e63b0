// Every symbolic resource number of the public header, as a table built from
// the header itself (public_ids.cmake lists the names; public_ids.c, a C
// file, compiles them), so tests can hold the names against the library.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct PublicId {
    const char* name;
    long value;
};

extern const struct PublicId kPublicIds[];
extern const size_t kPublicIdCount;

#ifdef __cplusplus
}
#endif
