-- Objects of the data dictionary that findings of the error catalogue point at,
-- with their descriptions; ORDEN decides which object a user looks at first.
CREATE TABLE MAESTRO_OBJETOS (
    OBJETO  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT COLLATE NOCASE NOT NULL,
    DES_EUS TEXT COLLATE NOCASE NOT NULL,
    ORDEN   INTEGER NOT NULL UNIQUE
);
