/*
 * Binds both site addresses to macros supplied at build time.
 */
#include "BannerSites.h"

const char* const PrimaryBannerSite = TRELVIX_PRIMARY_BANNER_SITE;
const char* const SecondaryBannerSite = TRELVIX_SECONDARY_BANNER_SITE;
