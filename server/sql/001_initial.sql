-- Accounts, players, sessions, owned pets, display states and the stored replies of re-sent batches.

CREATE TABLE accounts (
    account_id     INTEGER PRIMARY KEY AUTOINCREMENT,
    security_key   TEXT    NOT NULL,
    device_uid     TEXT    NOT NULL,
    facebook_id    TEXT    NOT NULL DEFAULT '',
    login_name     TEXT    NOT NULL DEFAULT '',
    password_hash  TEXT    NOT NULL DEFAULT '',
    is_real        INTEGER NOT NULL DEFAULT 0,
    is_bound       INTEGER NOT NULL DEFAULT 0,
    has_bind_gift  INTEGER NOT NULL DEFAULT 0,
    device_type    TEXT    NOT NULL DEFAULT '',
    client_tag     TEXT    NOT NULL DEFAULT '',
    created        INTEGER NOT NULL
);
CREATE INDEX accounts_device ON accounts(device_uid);
CREATE INDEX accounts_facebook ON accounts(facebook_id);

-- Facebook ids a device tried to log in with before it had an account; the account registration that
-- follows (which carries only the display name) binds the id.
CREATE TABLE pending_facebook (
    device_uid  TEXT PRIMARY KEY,
    facebook_id TEXT    NOT NULL,
    created     INTEGER NOT NULL
);

-- Web registration names (the account-name check and the registration page).
CREATE TABLE web_accounts (
    name          TEXT PRIMARY KEY,
    password_hash TEXT    NOT NULL,
    created       INTEGER NOT NULL
);

CREATE TABLE players (
    id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    uid                  TEXT    NOT NULL UNIQUE,
    account_id           INTEGER UNIQUE,
    name                 TEXT    NOT NULL,
    sex                  INTEGER NOT NULL DEFAULT 0,
    platform             INTEGER NOT NULL DEFAULT 0,
    stamina_max          INTEGER NOT NULL,
    friend_max           INTEGER NOT NULL,
    stamina              INTEGER NOT NULL,
    register_time        INTEGER NOT NULL,
    total_time           INTEGER NOT NULL DEFAULT 0,
    exit_time            INTEGER NOT NULL,
    level                INTEGER NOT NULL,
    exp_current          INTEGER NOT NULL DEFAULT 0,
    exp_require          INTEGER NOT NULL,
    friend_point         INTEGER NOT NULL DEFAULT 0,
    battle_current_id    INTEGER NOT NULL DEFAULT 1,
    area_current_id      INTEGER NOT NULL DEFAULT 1,
    map_current_id       INTEGER NOT NULL DEFAULT 1,
    gold                 INTEGER NOT NULL,
    diamond              INTEGER NOT NULL,
    pvp_stamina_max      INTEGER NOT NULL,
    pvp_stamina          INTEGER NOT NULL,
    pvp_ranking          INTEGER NOT NULL DEFAULT 0,
    pvp_win_num          INTEGER NOT NULL DEFAULT 0,
    pvp_has_gift         INTEGER NOT NULL DEFAULT 0,
    pvp_stamina_recover  INTEGER NOT NULL,
    stamina_recover      INTEGER NOT NULL,
    special_gift_ids     TEXT    NOT NULL DEFAULT '',
    pvp_need_energy      INTEGER NOT NULL,
    magic_activity_num   INTEGER NOT NULL,
    bag_size_max         INTEGER NOT NULL,
    tutorial_step        INTEGER NOT NULL DEFAULT 0,
    last_summon_time     INTEGER NOT NULL DEFAULT 0,
    accumulate_day       INTEGER NOT NULL DEFAULT 0,
    magic_summon_num     INTEGER NOT NULL DEFAULT 0,
    magic_activity_on    INTEGER NOT NULL DEFAULT 1,
    friends_made         INTEGER NOT NULL DEFAULT 0,
    sign_mask            INTEGER NOT NULL DEFAULT 0,
    claim_mask           INTEGER NOT NULL DEFAULT 0,
    language_type        TEXT    NOT NULL DEFAULT '1',
    is_npc               INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX players_name ON players(name COLLATE NOCASE);

-- One live session per player: a newer login replaces the row, so older keys stop matching.
CREATE TABLE sessions (
    uid          TEXT PRIMARY KEY,
    app_id       TEXT    NOT NULL,
    key_hash     BLOB    NOT NULL,
    login_id     TEXT    NOT NULL,
    created      INTEGER NOT NULL
);

CREATE TABLE pets (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    uid         TEXT    NOT NULL UNIQUE,
    owner       TEXT    NOT NULL,
    kind        INTEGER NOT NULL,
    level       INTEGER NOT NULL,
    exp         INTEGER NOT NULL DEFAULT 0,
    exp_total   INTEGER NOT NULL,
    atk         INTEGER NOT NULL,
    hp          INTEGER NOT NULL,
    heal        INTEGER NOT NULL,
    highlighted INTEGER NOT NULL DEFAULT 0,
    skill_lv    INTEGER NOT NULL DEFAULT 1,
    lskill_lv   INTEGER NOT NULL DEFAULT 1,
    position    INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX pets_owner ON pets(owner);

CREATE TABLE species_state (
    owner TEXT    NOT NULL,
    kind  INTEGER NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY (owner, kind)
);

CREATE TABLE map_state (
    owner  TEXT    NOT NULL,
    map_id INTEGER NOT NULL,
    state  INTEGER NOT NULL,
    PRIMARY KEY (owner, map_id)
);

CREATE TABLE friends (
    owner            TEXT    NOT NULL,
    friend           TEXT    NOT NULL,
    last_battle_time INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (owner, friend)
);

CREATE TABLE invitations (
    from_uid TEXT    NOT NULL,
    to_uid   TEXT    NOT NULL,
    created  INTEGER NOT NULL,
    PRIMARY KEY (from_uid, to_uid)
);

CREATE TABLE milestone_claims (
    owner      TEXT    NOT NULL,
    friend_num INTEGER NOT NULL,
    PRIMARY KEY (owner, friend_num)
);

-- Replies of applied batches, keyed by a hash of head, time stamp and body, so a re-send is answered
-- from here instead of being applied again.
CREATE TABLE replies (
    request_hash BLOB PRIMARY KEY,
    reply        BLOB    NOT NULL,
    created      INTEGER NOT NULL
);
CREATE INDEX replies_created ON replies(created);
