-- Stored letters of one kind of the attached-documents component, keyed by
-- SECUENCIA. Its further columns come with the attached-documents definitions.
CREATE TABLE DA_RECTIFICACION (
    SECUENCIA INTEGER NOT NULL PRIMARY KEY
);
