#pragma once

// Every button of the interface answers a press with the click sound, as it dips.
void InstallButtonSound();
void RemoveButtonSound();
