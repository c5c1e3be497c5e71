// Silent host for the fuzz targets: every request is dropped, every box
// counted (and answered "No"), every chooser cancelled.
#pragma once

void fuzz_host_reset();
int fuzz_host_boxes();  // boxes shown since the last reset
