// The process-wide request number of the courier services: 1000 at start, one
// more for every courier object that talks to a service.
#pragma once

int GetCourierRequestCounter();
// Adds one; returns the new value.
int RaiseCourierRequestCounter();
