-- Record locks of the users of one work folder: a second row with the same
-- object and value is refused, and that refusal is the lock.
CREATE TABLE BLOQUEOS (
    OBJETO  TEXT(50)  COLLATE NOCASE NOT NULL,
    VALOR   TEXT(100) COLLATE NOCASE NOT NULL,
    USUARIO TEXT(50)  COLLATE NOCASE NOT NULL,
    PRIMARY KEY (OBJETO, VALOR)
);
