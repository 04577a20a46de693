ALTER TABLE request_params ADD COLUMN description TEXT;
