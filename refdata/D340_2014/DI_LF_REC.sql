-- Stored query of the counterparts already entered in XUQTDAT_LF_REC: their
-- identification, name and kind of identification, once each.
CREATE VIEW DI_LF_REC AS
SELECT DISTINCT
    CASE WHEN COM_CLAVE_ID = 1 THEN COM_NIF ELSE COM_NUM_ID END AS IDENTIFICACION,
    COM_NOMBRE, COM_CLAVE_ID
FROM XUQTDAT_LF_REC;
