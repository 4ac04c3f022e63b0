/* The library's identity: its resource version tag and version block. */
#ifndef QORRCJA_IDENTITY_IDS_H
#define QORRCJA_IDENTITY_IDS_H

#define IDS_RESOURCE_VERSION 9999  /* the resource version tag, language 0x0409 */
#define IDV_VERSION_INFO     1

#endif
