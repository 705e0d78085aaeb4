#pragma once

// Hands the model's requests for the interface to the real windows: the offline offer, the rating request
// and the message tip. The store-rating opener (a platform matter) is left as it is.
void InstallUiHooks();
// Takes the window handlers out again, so the model records its requests as before.
void RemoveUiHooks();
