#include "astro/cache_counts.h"

namespace qb::astro {

CacheCounts& cacheCounts() {
  static CacheCounts counts;
  return counts;
}

}  // namespace qb::astro
