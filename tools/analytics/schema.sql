-- The analytics store on one node. The game never talks to this database directly: the ingest
-- proxy posts each batch as one INSERT of JSONEachRow lines into wildlane.events.
--
-- A batch can arrive twice (the game's answer was lost, so it posts it again). The table is a
-- ReplacingMergeTree whose sorting key ends with the event's unique id: repeats of one event share
-- name, install and uid, so merges keep one row. Until a merge has run, queries that count events
-- use uniqExact(uid) (or FINAL); counting players with uniqExact(install_id) is unaffected.
CREATE DATABASE IF NOT EXISTS wildlane;

CREATE TABLE IF NOT EXISTS wildlane.events (
    uid String,                -- 32 hex digits, random per event, made when it is recorded
    install_id String,         -- random per install, anonymous, kept in the game's saved store
    session_id String,         -- random per run of the game
    seq UInt64,                -- the outbox's sending order within the install
    time Float64,              -- Unix seconds when the event was recorded on the device
    service String,            -- analytics, attribution or game_analytics
    name String,               -- the event's name, e.g. start_level_3
    params String,             -- the event's parameters as one JSON object
    level UInt16,              -- the player's saved race level when the event was recorded
    app_version String,
    platform String,           -- desktop or web
    received DateTime MATERIALIZED now(),
    event_date Date MATERIALIZED toDate(toDateTime(toUInt32(time)))
) ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(event_date)
ORDER BY (name, install_id, uid);
