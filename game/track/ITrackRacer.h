// What a track piece asks of a racer that runs into it, and nothing more: whether it is the
// human's, whether its current animal breaks obstacles, and the two moments at the finish. The
// racer (racer/PlayerController) implements it; the track stands below the racers and never
// knows their class. A piece finds the racer of a collider with GetComponentInParent<ITrackRacer>().
#pragma once

class ITrackRacer {
public:
    virtual ~ITrackRacer() = default;
    virtual bool IsPlayer() const = 0;
    // The racer's current animal breaks obstacles (false while it shows none).
    virtual bool BreaksObstacles() const = 0;
    // Entered the finish volume: the racer reports its finish to its race.
    virtual void EnterFinish() = 0;
    // Left the finish volume: the racer stops there unless it was stopped already.
    virtual void LeaveFinish() = 0;
};
