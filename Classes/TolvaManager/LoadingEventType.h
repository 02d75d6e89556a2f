#pragma once
// The event types of a loading run.

enum LoadingEventType : int {
    kEventLoadingTask = 0,     // runs one loading task
    kEventLoadingComplete = 1, // the run is over
};
