/* The table of public names. Compiled as C, so the build also shows that a
   C component can include the public header. */
#include "zetdisplaycomres.h"
#include "public_ids.h"

const struct PublicId kPublicIds[] = {
#include "public_ids.inc"
};
const size_t kPublicIdCount = sizeof kPublicIds / sizeof kPublicIds[0];
