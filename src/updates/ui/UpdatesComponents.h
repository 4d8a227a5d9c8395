// The library's classes as the programs create them ("Mexlun.clsGesActualiz",
// "Mexlun.clsGesParamApp", "Mexlun.clsInstalacionCIN") and its Qt windows
// behind the classes' seam.
#pragma once

namespace updatesui {

void registerUpdatesComponents();

}  // namespace updatesui
