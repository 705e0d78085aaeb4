#pragma once

// Gives the scene its way to the windows: open and close by name, the open-window count the camera checks,
// and the system canvas flying icons cross. The new-product window joins once it exists.
void InstallSceneWindowHooks();
