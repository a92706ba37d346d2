// The two advertising sites, "http://" host [":" port] with no trailing slash. They are
// fixed when the program is built; each executable links the values it was built with.
#pragma once

extern const char* const PrimaryBannerSite;
extern const char* const SecondaryBannerSite;
