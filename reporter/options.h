// Where the user switches the load-error reports off: the value
// NoLoadErrors under a single key directly under HKEY_CURRENT_USER whose name
// holds the forward slashes (it is not the path
// Software\Tessaril\Resources\Options). The reporter reads it; the
// benchmarks set it.
#pragma once

#define QORRCJA_OPTIONS_KEY "Software/Tessaril/Resources/Options"
#define QORRCJA_NO_LOAD_ERRORS "NoLoadErrors"
