-- Stage battles, arena fights and logs, friend news and season rewards of the data-endpoint calls.

-- One row per started stage battle. The key is handed to the client and survives a relogin; the
-- rewards are fixed at the start (drops rolled then), so the end grants exactly what the start showed.
CREATE TABLE battles (
    battle_key     TEXT PRIMARY KEY,
    owner          TEXT    NOT NULL,
    map_id         INTEGER NOT NULL,
    mercenary_uid  TEXT    NOT NULL DEFAULT '',
    mercenary_pet  TEXT    NOT NULL DEFAULT '',
    experience     INTEGER NOT NULL,
    coins          INTEGER NOT NULL,
    eggs           TEXT    NOT NULL DEFAULT '',   -- pet kinds of the dropped eggs, comma separated
    state          INTEGER NOT NULL DEFAULT 0,    -- 0 running, 1 lost (a relive resumes it), 2 ended
    verify_failed  INTEGER NOT NULL DEFAULT 0,    -- the damage report did not fit the battle
    created        INTEGER NOT NULL
);
CREATE INDEX battles_owner ON battles(owner, created);

-- New friends made by others since the player last asked ("getSynsUserFriend").
CREATE TABLE friend_news (
    owner     TEXT PRIMARY KEY,
    new_count INTEGER NOT NULL DEFAULT 0
);

-- The arena fight a player entered and has not finished yet (one at a time).
CREATE TABLE arena_pending (
    owner     TEXT PRIMARY KEY,
    rival_uid TEXT    NOT NULL,
    relives   INTEGER NOT NULL DEFAULT 0,
    created   INTEGER NOT NULL
);

-- Arena battle log, one row per fight and side.
CREATE TABLE arena_log (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    owner       TEXT    NOT NULL,
    rival_uid   TEXT    NOT NULL,
    is_win      INTEGER NOT NULL,
    ranking     INTEGER NOT NULL,
    is_active   INTEGER NOT NULL,
    created     INTEGER NOT NULL
);
CREATE INDEX arena_log_owner ON arena_log(owner, id);

-- Season periods whose end a player's reward flag was already raised for.
CREATE TABLE arena_season_seen (
    owner         TEXT PRIMARY KEY,
    periods_ended INTEGER NOT NULL
);
