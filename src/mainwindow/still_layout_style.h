#pragma once
// The program's style: the platform's own, but with widget moves made at once.

namespace pelvanto {

// Makes the application's style one that animates no widget move, keeping the
// platform's look. Called before the main window builds its docks and bars;
// calling it again changes nothing.
void useStillLayoutStyle();

}  // namespace pelvanto
